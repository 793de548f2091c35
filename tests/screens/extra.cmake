# The end-to-end screen tests run on the baked atlases, font and sounds.
if(TARGET tavix_assets)
  add_dependencies(tests_${name} tavix_assets)
endif()

# The README's script of the first wave of EASY, played by the game itself.
if(TARGET tavix)
  add_test(NAME screens.readme_script
    COMMAND sh ${dir}/readme_script.sh $<TARGET_FILE:tavix> ${CMAKE_SOURCE_DIR}/README.md)
endif()

# The same start of EASY at x2 game speed and at x1 for twice the frames, through the program.
if(TARGET tavix)
  add_test(NAME screens.speed_script
    COMMAND sh ${dir}/speed_script.sh $<TARGET_FILE:tavix>)
endif()
