# The home folder the tests run with: made empty before the first test
# (-DPREPARE=1), and after the last one it must still be empty, or some test
# wrote into the user's folders (a cache, a data folder, a settings file).
#
#   cmake -DHOME_DIR=DIR [-DPREPARE=1] -P home_check.cmake
if(PREPARE)
  file(REMOVE_RECURSE "${HOME_DIR}")
  file(MAKE_DIRECTORY "${HOME_DIR}")
  return()
endif()
file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE "${HOME_DIR}" "${HOME_DIR}/*")
if(written)
  list(JOIN written "\n  " listed)
  message(FATAL_ERROR "the tests wrote into the home folder ${HOME_DIR}:\n  ${listed}")
endif()
message(STATUS "the home folder ${HOME_DIR} is untouched")
