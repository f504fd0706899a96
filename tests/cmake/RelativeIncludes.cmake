# cmake -DROOT=<source folder> "-DSHARED=common;compact;..." -P RelativeIncludes.cmake
# The include paths keep each layer to itself and the layers below; an include that climbs out of
# its folder ("../") would pass them by. Fails naming every such include that leaves its layer.
file(GLOB_RECURSE files ${ROOT}/solvane_core/*.h ${ROOT}/solvane_core/*.cpp ${ROOT}/solvane_heron/*.h
    ${ROOT}/solvane_heron/*.cpp ${ROOT}/solvane_lark/*.h ${ROOT}/solvane_lark/*.cpp
    ${ROOT}/solvane_host/*.h ${ROOT}/solvane_host/*.cpp ${ROOT}/solvane_widgets/*.h ${ROOT}/solvane_widgets/*.cpp)
# solvane_core's shared folders are one layer.
macro(shared_as_one variable)
    foreach(folder ${SHARED})
        if(${variable} STREQUAL "solvane_core/${folder}")
            set(${variable} solvane_core/shared)
        endif()
    endforeach()
endmacro()

set(leaving)
foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
    if(NOT includes)
        continue()
    endif()
    # The layer: a model or shared folder of a model library, or the whole of the host or the widgets.
    file(RELATIVE_PATH relative ${ROOT} ${file})
    string(REGEX MATCH "^(solvane_(core|heron|lark)/[^/]+|solvane_host|solvane_widgets)" layer ${relative})
    shared_as_one(layer)
    get_filename_component(folder ${file} DIRECTORY)
    foreach(line ${includes})
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" path "${line}")
        get_filename_component(target ${folder}/${path} ABSOLUTE)
        file(RELATIVE_PATH target ${ROOT} ${target})
        string(REGEX MATCH "^(solvane_(core|heron|lark)/[^/]+|solvane_host|solvane_widgets)" reached ${target})
        shared_as_one(reached)
        if(NOT reached STREQUAL layer)
            list(APPEND leaving "${relative}: ${path}")
        endif()
    endforeach()
endforeach()
if(leaving)
    list(JOIN leaving "\n  " text)
    message(FATAL_ERROR "includes that leave their layer:\n  ${text}")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: every relative include stays in its layer")
