# vlm_update_desktop_caches(SHARE): the desktop's caches under SHARE (the
# MIME database, the menu entries' types, the hicolor icons) brought up to
# date with the desktop's own tools, those that are installed; by the
# install and the uninstall of a program installed straight onto this
# machine.
function(vlm_update_desktop_caches share)
    foreach(tool "update-mime-database;${share}/mime" "update-desktop-database;-q;${share}/applications"
                 "gtk-update-icon-cache;-q;-t;-f;${share}/icons/hicolor")
        list(GET tool 0 name)
        list(GET tool -1 folder)
        find_program(found ${name})
        if(found AND IS_DIRECTORY "${folder}")
            list(REMOVE_AT tool 0)
            execute_process(COMMAND ${found} ${tool})
        endif()
        unset(found CACHE)
    endforeach()
endfunction()
