# cmake -DBUILD=FOLDER -P cmake/Uninstall.cmake (make uninstall, with the
# DESTDIR of the install when it had one): removes what the last
# `make install` of the build in FOLDER wrote, as its manifest lists it (the
# links in bin/ too), then the folders that the install made
# (install_folders.cmake, and those inside them) once they are empty,
# deepest first. Without
# DESTDIR the desktop's caches are brought up to date, and those that the
# tools wrote into a folder the install made go with it when nothing else
# is left there.
cmake_minimum_required(VERSION 3.25)
set(manifest "${BUILD}/install_manifest.txt")
set(record "${BUILD}/install_folders.cmake")
if(NOT EXISTS "${manifest}")
    message(FATAL_ERROR "Nothing to uninstall: ${manifest} is missing (make install writes it).")
endif()
set(VLM_MADE_FOLDERS)
if(EXISTS "${record}")
    include("${record}")
endif()
set(root "$ENV{DESTDIR}")

file(STRINGS "${manifest}" files)
set(share "")
foreach(file ${files})
    if(EXISTS "${root}${file}" OR IS_SYMLINK "${root}${file}")
        message(STATUS "Removing: ${root}${file}")
        file(REMOVE "${root}${file}")
    endif()
    if(file MATCHES "^(.*)/mime/packages/[^/]+$")
        set(share "${CMAKE_MATCH_1}")
    endif()
endforeach()

# The caches: what the tools made in a folder of the install's own goes when
# nothing else is left there; any other cache is made anew.
if(NOT share STREQUAL "")
    set(update FALSE)
    foreach(pair IN ITEMS "mime|mime/packages/*" "applications|applications/*.desktop"
                          "icons/hicolor|icons/hicolor/*.png")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 folder)
        list(GET pair 1 others)
        file(GLOB_RECURSE left "${root}${share}/${others}")
        if("${share}/${folder}" IN_LIST VLM_MADE_FOLDERS AND NOT left)
            if(folder STREQUAL "mime")
                file(REMOVE_RECURSE "${root}${share}/mime")
            else()
                file(REMOVE "${root}${share}/${folder}/mimeinfo.cache" "${root}${share}/${folder}/icon-theme.cache")
            endif()
        else()
            set(update TRUE)
        endif()
    endforeach()
    if(update AND root STREQUAL "")
        include("${CMAKE_CURRENT_LIST_DIR}/DesktopCaches.cmake")
        vlm_update_desktop_caches("${share}")
    endif()
endif()

# The folders of the removed files and their parents that lie in a folder
# the install made (which it made too), and the made ones, deepest first.
set(folders ${VLM_MADE_FOLDERS})
foreach(file ${files})
    get_filename_component(folder "${file}" DIRECTORY)
    while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
        foreach(made ${VLM_MADE_FOLDERS})
            string(FIND "${folder}/" "${made}/" at)
            if(at EQUAL 0)
                list(APPEND folders "${folder}")
                break()
            endif()
        endforeach()
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
    file(GLOB entries LIST_DIRECTORIES true "${root}${folder}/*" "${root}${folder}/.*")
    if(IS_DIRECTORY "${root}${folder}" AND NOT entries)
        file(REMOVE_RECURSE "${root}${folder}")
    endif()
endforeach()
file(REMOVE "${manifest}" "${record}")
