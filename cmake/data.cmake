# Copies the shipped data files into the program folder, keeping their layout.
file(GLOB_RECURSE KELVARA_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
set(KELVARA_DATA_OUTPUTS)
foreach(f IN LISTS KELVARA_DATA_FILES)
  add_custom_command(OUTPUT ${KELVARA_BIN_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${f} ${KELVARA_BIN_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${f}
    COMMENT "" VERBATIM)
  list(APPEND KELVARA_DATA_OUTPUTS ${KELVARA_BIN_DIR}/${f})
endforeach()
add_custom_target(kelvara_data ALL DEPENDS ${KELVARA_DATA_OUTPUTS})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvara)
