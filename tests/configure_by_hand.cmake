# A build made by hand with the tests off needs only the program's own packages,
# and one with no build type is a Release build. The packages that only tests
# and benchmarks use are hidden from find_package; with the tests on, the same
# configure must fail, or hiding them proved nothing.
# cmake -DSOURCE=DIR -DWORK=DIR -P configure_by_hand.cmake
set(hidden
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON)
file(REMOVE_RECURSE ${WORK})

function(configure name expect_ok)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/${name} ${hidden} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT status EQUAL 0)
    message(FATAL_ERROR "configure (${ARGN}) failed without the test packages:\n${err}")
  elseif(NOT expect_ok AND status EQUAL 0)
    message(FATAL_ERROR "configure (${ARGN}) succeeded although the tests' packages were hidden")
  endif()
endfunction()

configure(tests-off TRUE -DRANDOMCHART_TESTS=OFF)
file(STRINGS ${WORK}/tests-off/CMakeCache.txt type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT type MATCHES "=Release$")
  message(FATAL_ERROR "a build with no type given is not Release: ${type}")
endif()
configure(tests-on FALSE)
file(REMOVE_RECURSE ${WORK})
message(STATUS "1 passed, 0 failed")
