# The header-only libraries of the build machine for a build for another system.
# Their own package files name the machine's whole include folder, whose C
# library headers would hide the target system's, so each library's headers
# are copied into a folder of their own.
function(tavrel_host_header_library target folder)
  file(COPY /usr/include/${folder} DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-headers)
endfunction()

tavrel_host_header_library(CLI11::CLI11 CLI)
tavrel_host_header_library(nlohmann_json::nlohmann_json nlohmann)
