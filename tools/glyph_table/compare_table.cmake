# Runs the table generator and fails unless it writes the committed table byte for byte.
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "glyph_table failed with status ${status}")
endif()
file(READ ${TABLE} committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "${TABLE} is not what glyph_table writes from the installed font: "
                      "regenerate it with glyph_table > ${TABLE} and review the change")
endif()
