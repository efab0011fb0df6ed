# The framework library is a stack of layers, one CMake target each, linked one way only: each
# layer links the lower layers its code includes and no others (docs/architecture.md draws the
# graph). A layer's own folder is its public include folder;
# its internal/ folder holds the headers of its passes and helpers, which only the layer itself
# and its tests (through <layer>_internals) can include. A lower layer that includes a higher
# layer's header therefore fails to compile.

# wz_add_layer(<target> [PROGRAM_LIBRARY] QT <Qt targets...> [PRIVATE_QT <Qt targets...>]
#              [LAYERS <lower layer targets...>] [PRIVATE_LAYERS <lower layer targets...>]
#              [LIBRARIES <libs...>] [SUBFOLDERS <folders...>])
# Declares the layer of the calling folder. Its precompiled header is <folder>/internal/Pch.h.
# LAYERS are the lower layers whose headers the layer's public headers include: whoever sees the
# layer sees them too. PRIVATE_LAYERS are those only its sources and internal headers include;
# they stay off the include path of the layers above, so a layer names each layer it includes
# and sees no more than that.
# SUBFOLDERS names folders of a layer that holds several parts: each is public like the layer's
# own folder, and each one's internal/ folder is internal like the layer's.
# PROGRAM_LIBRARY declares a library of one program instead (such as Molvane's entry document):
# built and tested like a layer, but not part of the framework library that both programs link.
function(wz_add_layer target)
    cmake_parse_arguments(L "PROGRAM_LIBRARY" ""
                          "QT;PRIVATE_QT;LAYERS;PRIVATE_LAYERS;LIBRARIES;SUBFOLDERS" ${ARGN})
    add_library(${target})
    # No export macros: every symbol of a layer is visible, as on any ELF shared library.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    set(publicFolders "${CMAKE_CURRENT_SOURCE_DIR}")
    set(internalFolders "${CMAKE_CURRENT_SOURCE_DIR}/internal")
    foreach(folder IN LISTS L_SUBFOLDERS)
        list(APPEND publicFolders "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
        list(APPEND internalFolders "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/internal")
    endforeach()
    target_include_directories(${target} PUBLIC ${publicFolders} PRIVATE ${internalFolders})
    target_link_libraries(${target} PUBLIC ${L_LAYERS} ${L_QT} ${L_LIBRARIES})
    target_link_libraries(${target} PRIVATE ${L_PRIVATE_LAYERS} ${L_PRIVATE_QT})
    target_precompile_headers(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/internal/Pch.h")
    if(WZ_FUZZ_INSTRUMENT)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()

    # The layer as its own tests, benchmarks and fuzz targets see it: internal headers too, and
    # the layers it uses privately.
    add_library(${target}_internals INTERFACE)
    target_include_directories(${target}_internals INTERFACE ${internalFolders})
    target_link_libraries(${target}_internals INTERFACE ${target} ${L_PRIVATE_LAYERS})

    if(NOT L_PROGRAM_LIBRARY)
        target_link_libraries(wzframework INTERFACE ${target})
        set_property(GLOBAL APPEND PROPERTY WZ_LAYERS ${target})
    endif()
endfunction()

# wz_layer_sources(<target> <files of the calling folder...>)
function(wz_layer_sources target)
    list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    target_sources(${target} PRIVATE ${ARGN})
endfunction()

# wz_check_headers(<target>)
# Compiles every header of the layer in a source file of its own, without the precompiled
# header, so a header that leans on an include it does not make fails the build. A public header
# is compiled as the layers above see it, so one that includes a header of a privately used
# layer fails too; an internal header is compiled as the layer's tests see it.
function(wz_check_headers target)
    if(NOT WZ_CHECK_HEADERS)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(publicChecks)
    set(internalChecks)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.h$" OR source MATCHES "/internal/Pch\\.h$")
            continue()
        endif()
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
        string(MAKE_C_IDENTIFIER "${relative}" name)
        set(check "${CMAKE_CURRENT_BINARY_DIR}/header_checks/${name}.cpp")
        file(CONFIGURE OUTPUT "${check}" CONTENT "#include \"${source}\"\n")
        if(source MATCHES "/internal/")
            list(APPEND internalChecks "${check}")
        else()
            list(APPEND publicChecks "${check}")
        endif()
    endforeach()
    add_library(${target}_header_check OBJECT ${publicChecks})
    target_link_libraries(${target}_header_check PRIVATE ${target})
    set_target_properties(${target}_header_check PROPERTIES AUTOMOC OFF)
    if(internalChecks)
        add_library(${target}_internal_header_check OBJECT ${internalChecks})
        target_link_libraries(${target}_internal_header_check PRIVATE ${target}_internals)
        set_target_properties(${target}_internal_header_check PROPERTIES AUTOMOC OFF)
    endif()
endfunction()

# The moc that test programs use (see wz_add_test).
get_target_property(WZ_MOC_EXECUTABLE Qt6::moc IMPORTED_LOCATION)
set(WZ_TEST_MOC "${PROJECT_BINARY_DIR}/moc-without-includes.sh")
configure_file("${PROJECT_SOURCE_DIR}/cmake/moc-without-includes.sh.in" "${WZ_TEST_MOC}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
               WORLD_READ WORLD_EXECUTE)

# wz_add_test(<name> LABEL <label> SOURCES <files...> [LAYER <layer target>]
#             [GERMAN_LOCALE_TOO] [ALSO_IN_LOCALES <suffix>=<locale>...])
# One Qt Test executable registered with CTest, headless and with a pinned locale. It links the
# layer it tests (with that layer's internal headers), by default the one named after its label.
# GERMAN_LOCALE_TOO registers the same executable again under LC_ALL=de_DE.UTF-8;
# ALSO_IN_LOCALES registers it once more per locale, named <name>_<suffix>.
function(wz_add_test name)
    cmake_parse_arguments(T "GERMAN_LOCALE_TOO" "LABEL;LAYER" "SOURCES;ALSO_IN_LOCALES" ${ARGN})
    if(NOT T_LAYER)
        set(T_LAYER wz_${T_LABEL})
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LAYER}_internals Qt6::Test)
    # Test helpers shared by the test folders (such as TemporaryUserFolders.h and TestData.h).
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/common")
    # The test data folder is compiled in, so a test runs from an IDE or a debugger as well;
    # WZ_TEST_DATA overrides it.
    target_compile_definitions(${name} PRIVATE
        WZ_TEST_DATA_FOLDER="${PROJECT_SOURCE_DIR}/tests/data")
    target_precompile_headers(${name} REUSE_FROM ${T_LAYER})
    # The test's classes are read by moc without the include folders: the output is the same,
    # at a hundredth of the cost of following every Qt header the test includes.
    set_target_properties(${name} PROPERTIES AUTOMOC_EXECUTABLE "${WZ_TEST_MOC}")
    # The test's source includes its own moc output, so the file that AUTOMOC compiles beside it
    # is empty: loading the layer's precompiled header there would cost more than the file.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=en_US.UTF-8" "LANG=en_US.UTF-8"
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
