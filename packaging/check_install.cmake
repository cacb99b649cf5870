# Installs the build into PREFIX (removed first) and checks the tree: the programs, the desktop
# entry (valid for desktop-file-validate, where installed), the icons, the MIME type and the
# manual pages.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
    bin/remont bin/remont-book bin/remont-send
    share/applications/remont.desktop
    share/mime/packages/remont-book.xml
    share/icons/hicolor/scalable/apps/remont.svg
    share/man/man1/remont.1 share/man/man1/remont-book.1 share/man/man1/remont-send.1)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/remont.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/remont.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
file(READ ${PREFIX}/share/mime/packages/remont-book.xml mime)
if(NOT mime MATCHES "value=\"BMA\"")
  message(FATAL_ERROR "the MIME type does not look for the BMA signature")
endif()
file(REMOVE_RECURSE ${PREFIX})
