# A small product of the graphic framework for the tests, benchmarks and fuzz targets of the
# shell: a graphic with two keyed fields painted as one line of text, its collection and its
# main window.
if(NOT TARGET wz_test_product)
    add_library(wz_test_product STATIC
        "${CMAKE_CURRENT_LIST_DIR}/TestGraphic.h" "${CMAKE_CURRENT_LIST_DIR}/TestGraphic.cpp"
        "${CMAKE_CURRENT_LIST_DIR}/TestCollection.h" "${CMAKE_CURRENT_LIST_DIR}/TestCollection.cpp"
        "${CMAKE_CURRENT_LIST_DIR}/TestWindow.h" "${CMAKE_CURRENT_LIST_DIR}/TestWindow.cpp")
    target_include_directories(wz_test_product PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
    target_link_libraries(wz_test_product PUBLIC wz_shell)
endif()
