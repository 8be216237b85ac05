# Finds the X damage extension's client library (libxdamage-dev), which only the
# tests and benchmarks use, as a package of its own: a build can do without it
# (CMAKE_DISABLE_FIND_PACKAGE_Xdamage hides it). Gives the target X11::Xdamage.
find_package(X11 QUIET)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Xdamage REQUIRED_VARS X11_Xdamage_LIB X11_Xdamage_INCLUDE_PATH)
