# Finds the X record and test extensions' client library (libxtst-dev), which only the
# tests and benchmarks use, as a package of its own: a build can do without it
# (CMAKE_DISABLE_FIND_PACKAGE_Xtst hides it). Gives the target X11::Xtst.
find_package(X11 QUIET)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Xtst REQUIRED_VARS X11_Xtst_LIB X11_Xtst_INCLUDE_PATH)
