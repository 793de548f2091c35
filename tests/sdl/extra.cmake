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
