# What the installation adds beside the programs, data and manuals: the menu entry, the software
# centre's description, the icons, the scheduled download as a user service, and (with
# KELVARA_MANPAGES) manual pages and bash completion generated from the programs' --help.
set(KELVARA_APP_ID com.korvan.kelvara)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KELVARA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KELVARA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/kelvara-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kelvara.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/kelvara.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${CMAKE_SOURCE_DIR}/packaging/kelvara-schedule.service.in ${CMAKE_BINARY_DIR}/kelvara-schedule.service @ONLY)
# User units live under the prefix's lib/, not the multiarch library folder.
install(FILES ${CMAKE_BINARY_DIR}/kelvara-schedule.service DESTINATION lib/systemd/user)

if(KELVARA_MANPAGES)
  find_program(HELP2MAN help2man REQUIRED)
  set(KELVARA_GENERATED_DOCS ${CMAKE_BINARY_DIR}/generated-docs)
  set(KELVARA_MAN_PAGES)
  foreach(program kelvara kelvara-cli kelvara-sim)
    set(page ${KELVARA_GENERATED_DOCS}/${program}.1)
    set(outputs ${page})
    if(NOT program STREQUAL "kelvara")
      list(APPEND outputs ${KELVARA_GENERATED_DOCS}/completion/${program})
    endif()
    add_custom_command(OUTPUT ${outputs}
      COMMAND ${CMAKE_SOURCE_DIR}/packaging/gendocs.sh $<TARGET_FILE:${program}> ${CMAKE_SOURCE_DIR}/packaging/man
              ${KELVARA_GENERATED_DOCS} ${HELP2MAN}
      DEPENDS ${program} ${CMAKE_SOURCE_DIR}/packaging/gendocs.sh ${CMAKE_SOURCE_DIR}/packaging/man/${program}.h2m
              ${CMAKE_SOURCE_DIR}/packaging/completion.bash.in
      VERBATIM)
    list(APPEND KELVARA_MAN_PAGES ${outputs})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(kelvara_manpages ALL DEPENDS ${KELVARA_MAN_PAGES})
  install(FILES ${KELVARA_GENERATED_DOCS}/completion/kelvara-cli ${KELVARA_GENERATED_DOCS}/completion/kelvara-sim
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()
