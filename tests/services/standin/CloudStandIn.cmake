# The stand-in of the maker's web service, shared by the services tests and the benchmarks.
if(NOT TARGET wz_cloud_standin)
    find_package(Qt6 REQUIRED COMPONENTS HttpServer)
    add_library(wz_cloud_standin STATIC
        ${CMAKE_CURRENT_LIST_DIR}/CloudStandIn.h ${CMAKE_CURRENT_LIST_DIR}/CloudStandIn.cpp)
    target_link_libraries(wz_cloud_standin PUBLIC wz_services Qt6::HttpServer Qt6::Sql)
    target_include_directories(wz_cloud_standin PUBLIC ${CMAKE_CURRENT_LIST_DIR}
        "${PROJECT_SOURCE_DIR}/tests/common")
endif()
