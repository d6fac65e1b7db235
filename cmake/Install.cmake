# make install (PREFIX, DESTDIR): the program runs from the folder that holds
# it and finds everything "beside the program" there, so the two programs,
# the blit library, the label stocks, the clip art, the help and the tips go together
# into lib/vellumo, and bin/ holds links to the programs. The desktop's
# parts go where the desktop looks for them under share/. The programs and
# the library are installed stripped. The install never writes the build
# folder's mark (platform/CMakeLists.txt): an installed program keeps its
# settings and temp files in the user's folders.
#
# make uninstall (cmake/Uninstall.cmake) removes again what the last install
# wrote: the files of the manifest (install_manifest.txt), the links among
# them, then the folders that the install made (install_folders.cmake)
# once they are empty, and brings the desktop's caches up to date.
include(GNUInstallDirs)

set(VLM_INSTALL_FOLDER ${CMAKE_INSTALL_LIBDIR}/vellumo)
set(VLM_DESKTOP ${CMAKE_BINARY_DIR}/desktop)
set(VLM_ICON_SIZES 16 22 24 32 48 64 128 256)

# First of all, the folders that this install is about to make (those of
# its files that are missing now, and their missing parents), added to those
# that an earlier install under the same DESTDIR made, for the uninstall to
# remove. Like the manifest, the record names them without DESTDIR.
set(VLM_INSTALL_FOLDERS ${CMAKE_INSTALL_BINDIR} ${VLM_INSTALL_FOLDER}
    ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_DATADIR}/mime/packages ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size ${VLM_ICON_SIZES})
    list(APPEND VLM_INSTALL_FOLDERS ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
         ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes)
endforeach()
install(CODE "
    set(record \"${CMAKE_BINARY_DIR}/install_folders.cmake\")
    set(VLM_MADE_FOLDERS)
    if(EXISTS \"\${record}\")
        include(\"\${record}\")
        if(NOT \"\${VLM_MADE_UNDER}\" STREQUAL \"\$ENV{DESTDIR}\")
            set(VLM_MADE_FOLDERS)
        endif()
    endif()
    foreach(folder ${VLM_INSTALL_FOLDERS})
        set(path \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
        while(NOT EXISTS \"\$ENV{DESTDIR}\${path}\" AND NOT IS_SYMLINK \"\$ENV{DESTDIR}\${path}\")
            list(APPEND VLM_MADE_FOLDERS \"\${path}\")
            get_filename_component(path \"\${path}\" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES VLM_MADE_FOLDERS)
    file(WRITE \"\${record}\" \"set(VLM_MADE_UNDER \\\"\$ENV{DESTDIR}\\\")\\n\"
                             \"set(VLM_MADE_FOLDERS \\\"\${VLM_MADE_FOLDERS}\\\")\\n\")
    set(CMAKE_INSTALL_DO_STRIP TRUE)")

install(TARGETS vellumo vlmrender RUNTIME DESTINATION ${VLM_INSTALL_FOLDER})
install(TARGETS vlmimg LIBRARY DESTINATION ${VLM_INSTALL_FOLDER})
install(FILES ${CMAKE_BINARY_DIR}/bin/templates/vlml.vdb DESTINATION ${VLM_INSTALL_FOLDER}/templates)
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/clipart DESTINATION ${VLM_INSTALL_FOLDER})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/help DESTINATION ${VLM_INSTALL_FOLDER})
install(FILES ${CMAKE_BINARY_DIR}/bin/TIPOFTHEDAY.TXT DESTINATION ${VLM_INSTALL_FOLDER})

# bin/vellumo and bin/vlmrender, relative links into the program's folder,
# written into the manifest like every installed file.
file(RELATIVE_PATH VLM_BIN_TO_FOLDER /${CMAKE_INSTALL_BINDIR} /${VLM_INSTALL_FOLDER})
foreach(program vellumo vlmrender)
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"${VLM_BIN_TO_FOLDER}/${program}\" \"\${link}\" SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
        message(STATUS \"Link: \${link}\")")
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
        include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopCaches.cmake\")
        vlm_update_desktop_caches(\"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    endif()")
