# Run by CPack's External generator: makes the .msi from the staged install tree
# with wixl. wixl takes file names relative to its working directory.
set(stage ${CPACK_TEMPORARY_DIRECTORY})
if(NOT EXISTS ${stage}/randomchart.exe)
  message(FATAL_ERROR "MakeMsi: no randomchart.exe in the staged tree ${stage}")
endif()
file(COPY ${CPACK_RANDOMCHART_ICON} DESTINATION ${stage})
set(msi ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
execute_process(
  COMMAND ${CPACK_RANDOMCHART_WIXL} -a x64 -o ${msi}
          -D Version=${CPACK_PACKAGE_VERSION} -D ProgramFile=randomchart.exe
          -D LicenseFile=LICENSE -D IconFile=randomchart.ico ${CPACK_RANDOMCHART_WXS}
  WORKING_DIRECTORY ${stage}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "MakeMsi: wixl failed (${status}) on ${CPACK_RANDOMCHART_WXS}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
