# The backend's tests draw with SDL's software renderer and play through the dummy audio driver.
target_link_libraries(tests_${name} PRIVATE tavix_sdl PkgConfig::TAVIX_SDL2_IMAGE)

# A window without a graphics device draws with the headless mode's renderer.
if(TARGET tavix)
  add_test(NAME sdl.window_without_device
    COMMAND sh ${dir}/window_without_device.sh $<TARGET_FILE:tavix>)
endif()

# The baked pictures' tests read the bake of this build, and take the board marks' colours from
# the baker.
target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetbaker)
if(TARGET tavix_assets)
  add_dependencies(tests_${name} tavix_assets)
endif()

# The renderer's tests on an X display (the GLX path that shows only a frame's changed part)
# run under a private X server where there is one to start, rather than skipped without one.
find_program(TAVIX_XVFB_RUN xvfb-run)
if(TAVIX_XVFB_RUN)
  add_test(NAME sdl.renderer_on_an_x_display
    COMMAND ${TAVIX_XVFB_RUN} -a $<TARGET_FILE:tests_${name}> --gtest_filter=*SdlX11*)
  set(test_filter "-*SdlX11*")
endif()
