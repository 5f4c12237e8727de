# Delay-loaded system DLLs: the program links against an import library that
# loads the DLL at the first call of one of its functions, not when the
# program starts. Under Wine every DLL loaded at start costs its mapping and
# its start-up code (comdlg32 brings the print spooler with it, wininet and
# winhttp their network set-up) before the first window can show, though the
# program needs them only for a dialog, the online check or an upload.
#
# fw_delay_import_library(<name> <out-var>) makes lib<name>_delay.a from the
# toolchain's import library lib<name>.a: every function that library names
# goes into a module definition, from which dlltool makes the delay-loading
# library. <out-var> receives its path; link it with delayimp, which holds the
# loader the library calls.

find_program(FW_DLLTOOL NAMES ${FW_MINGW_TRIPLET}-dlltool REQUIRED)
find_program(FW_NM NAMES ${FW_MINGW_TRIPLET}-nm REQUIRED)

function(fw_delay_import_library name out_var)
  find_library(FW_IMPORT_${name} NAMES ${name} REQUIRED NO_CACHE)
  set(import_library "${FW_IMPORT_${name}}")
  set(def_file "${CMAKE_BINARY_DIR}/delay/${name}.def")
  set(delay_library "${CMAKE_BINARY_DIR}/delay/lib${name}_delay.a")
  execute_process(COMMAND "${FW_NM}" -g --defined-only "${import_library}"
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${FW_NM} could not read ${import_library}")
  endif()
  # The DLL's own file name, as the import library records it.
  execute_process(COMMAND "${FW_DLLTOOL}" --identify "${import_library}"
                  OUTPUT_VARIABLE dll_name OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR dll_name STREQUAL "")
    set(dll_name "${name}.dll")
  endif()
  # 64-bit names stand as they are ("__imp_WinHttpOpen"); 32-bit ones carry
  # a leading underscore and their stack size ("__imp__WinHttpOpen@24"),
  # which dlltool's --kill-at leaves off the name the DLL is asked for.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(prefix "__imp__")
    set(kill_at --kill-at)
  else()
    set(prefix "__imp_")
    set(kill_at)
  endif()
  string(REGEX MATCHALL " I ${prefix}[A-Za-z0-9_@?$]+" imports "${symbols}")
  set(exports "")
  foreach(import IN LISTS imports)
    string(REPLACE " I ${prefix}" "" function "${import}")
    string(APPEND exports "  ${function}\n")
  endforeach()
  if(exports STREQUAL "")
    message(FATAL_ERROR "${import_library} names no functions")
  endif()
  file(WRITE "${def_file}.new" "LIBRARY ${dll_name}\nEXPORTS\n${exports}")
  file(COPY_FILE "${def_file}.new" "${def_file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${def_file}.new")
  if(NOT EXISTS "${delay_library}" OR "${def_file}" IS_NEWER_THAN "${delay_library}")
    execute_process(COMMAND "${FW_DLLTOOL}" --input-def "${def_file}" --dllname "${dll_name}"
                            ${kill_at} --output-delaylib "${delay_library}"
                    RESULT_VARIABLE failed ERROR_VARIABLE error)
    if(failed)
      message(FATAL_ERROR "dlltool could not make ${delay_library}: ${error}")
    endif()
  endif()
  set(${out_var} "${delay_library}" PARENT_SCOPE)
endfunction()
