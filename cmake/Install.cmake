# make install (PREFIX, DESTDIR): the program runs from the folder that holds
# it and finds everything "beside the program" there, so the two programs,
# the blit library, the label stocks, the clip art, the help and the tips go together
# into lib/vellumo, and bin/ holds links to the programs. The desktop's
# parts go where the desktop looks for them under share/.
include(GNUInstallDirs)

set(VLM_INSTALL_FOLDER ${CMAKE_INSTALL_LIBDIR}/vellumo)
set(VLM_DESKTOP ${CMAKE_BINARY_DIR}/desktop)

install(TARGETS vellumo vlmrender RUNTIME DESTINATION ${VLM_INSTALL_FOLDER})
install(TARGETS vlmimg LIBRARY DESTINATION ${VLM_INSTALL_FOLDER})
install(FILES ${CMAKE_BINARY_DIR}/bin/templates/vlml.vdb DESTINATION ${VLM_INSTALL_FOLDER}/templates)
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/clipart DESTINATION ${VLM_INSTALL_FOLDER})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/help DESTINATION ${VLM_INSTALL_FOLDER})
install(FILES ${CMAKE_BINARY_DIR}/bin/TIPOFTHEDAY.TXT DESTINATION ${VLM_INSTALL_FOLDER})

# bin/vellumo and bin/vlmrender, relative links into the program's folder.
file(RELATIVE_PATH VLM_BIN_TO_FOLDER /${CMAKE_INSTALL_BINDIR} /${VLM_INSTALL_FOLDER})
foreach(program vellumo vlmrender)
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"${VLM_BIN_TO_FOLDER}/${program}\"
             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" SYMBOLIC)
        message(STATUS \"Link: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")")
endforeach()

set(VLM_DATA_SOURCE ${PROJECT_SOURCE_DIR}/data/desktop)
install(FILES ${VLM_DATA_SOURCE}/example.corvane.Vellumo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VLM_DESKTOP}/example.corvane.Vellumo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VLM_DATA_SOURCE}/example.corvane.Vellumo.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME example.corvane.Vellumo.xml)
install(DIRECTORY ${VLM_DESKTOP}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${VLM_DESKTOP}/man/vellumo.1 ${VLM_DESKTOP}/man/vlmrender.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Installed straight onto this machine (no DESTDIR, as a package's own
# triggers do it), the desktop's caches learn the new type, entry and icons.
install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
        set(share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
        foreach(tool \"update-mime-database;\${share}/mime\" \"update-desktop-database;-q;\${share}/applications\"
                     \"gtk-update-icon-cache;-q;-t;-f;\${share}/icons/hicolor\")
            list(GET tool 0 name)
            find_program(found \${name})
            if(found)
                list(REMOVE_AT tool 0)
                execute_process(COMMAND \${found} \${tool})
            endif()
            unset(found CACHE)
        endforeach()
    endif()")
