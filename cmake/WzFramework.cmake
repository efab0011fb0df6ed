# wz_framework_sources(<folder files...>): adds files of the calling folder to the framework
# library and puts the folder on the include path (everything is included by file name).
function(wz_framework_sources)
    list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    target_sources(wzframework PRIVATE ${ARGN})
    target_include_directories(wzframework PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# wz_add_test(<name> LABEL <label> SOURCES <files...> [GERMAN_LOCALE_TOO]
#             [ALSO_IN_LOCALES <suffix>=<locale>...])
# One Qt Test executable registered with CTest, headless and with a pinned locale.
# GERMAN_LOCALE_TOO registers the same executable again under LC_ALL=de_DE.UTF-8;
# ALSO_IN_LOCALES registers it once more per locale, named <name>_<suffix>.
function(wz_add_test name)
    cmake_parse_arguments(T "GERMAN_LOCALE_TOO" "LABEL" "SOURCES;ALSO_IN_LOCALES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE wzframework Qt6::Test)
    # Test helpers shared by the test folders (such as TemporaryUserFolders.h).
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/foundation")
    target_precompile_headers(${name} REUSE_FROM wzframework)
    set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=en_US.UTF-8" "LANG=en_US.UTF-8"
            "WZ_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}" ENVIRONMENT "${env}")
    if(T_GERMAN_LOCALE_TOO)
        list(PREPEND T_ALSO_IN_LOCALES "de=de_DE")
    endif()
    foreach(entry IN LISTS T_ALSO_IN_LOCALES)
        string(REPLACE "=" ";" parts "${entry}")
        list(GET parts 0 suffix)
        list(GET parts 1 locale)
        set(localeEnv "${env}")
        list(TRANSFORM localeEnv REPLACE "en_US" "${locale}")
        add_test(NAME ${name}_${suffix} COMMAND ${name})
        set_tests_properties(${name}_${suffix} PROPERTIES
            LABELS "${T_LABEL};locale" ENVIRONMENT "${localeEnv}")
    endforeach()
endfunction()
