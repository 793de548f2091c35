# The end-to-end screen tests run on the baked atlases, font and sounds.
if(TARGET tavix_assets)
  add_dependencies(tests_${name} tavix_assets)
endif()
