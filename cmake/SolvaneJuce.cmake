# JUCE's modules are compiled once into one static library that every target links.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SOLVANE_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib alsa freetype2 fontconfig)
# libcurl, and the two dozen libraries it pulls in, are loaded with the first web request instead
# of at every start: the headers are needed, the library is not linked.
pkg_check_modules(SOLVANE_CURL REQUIRED libcurl)

add_library(solvane_juce STATIC)
target_link_libraries(solvane_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_cryptography
    PUBLIC
        PkgConfig::SOLVANE_SYSTEM_LIBS
        Threads::Threads
        ${CMAKE_DL_LIBS})
find_package(Threads REQUIRED)

target_compile_definitions(solvane_juce
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_PLUGINHOST_VST3=0
        JUCE_PLUGINHOST_LV2=0
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_USE_CURL=1
        # Switched on for juce_core.cpp alone, below.
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_XRANDR=1
        JUCE_USE_XINERAMA=1
        JUCE_USE_XCURSOR=1
        JUCE_USE_XSHM=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_APPLICATION_NAME_STRING="Solvane"
        JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}")

# Consumers see the module headers and the same configuration as the library itself.
target_include_directories(solvane_juce SYSTEM INTERFACE
    $<TARGET_PROPERTY:solvane_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(solvane_juce INTERFACE
    $<TARGET_PROPERTY:solvane_juce,COMPILE_DEFINITIONS>)
target_compile_options(solvane_juce PRIVATE -w)

# Only juce_core reads the switch; set on that one unit, the other units' flags stay as they are.
set_source_files_properties(${JUCE_MODULES_DIR}/juce_core/juce_core.cpp PROPERTIES
    COMPILE_OPTIONS "-UJUCE_LOAD_CURL_SYMBOLS_LAZILY;-DJUCE_LOAD_CURL_SYMBOLS_LAZILY=1")

# Libraries no code of the program calls are not loaded at start-up.
target_link_options(solvane_juce INTERFACE "LINKER:--as-needed")

# Undefined behaviour inside JUCE's own sources is reported but does not end the run (its GIF
# decoder reads before a buffer when it builds the dragging-hand cursor); our code, and JUCE's
# inline code compiled into it, stay strict.
if(SOLVANE_SANITIZE)
    target_compile_options(solvane_juce PRIVATE -fsanitize-recover=undefined)
endif()
