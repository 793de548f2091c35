# The dialog tests run the game on the baked atlases, font and the documents beside them.
foreach(dep tavix_assets tavix_documents)
  if(TARGET ${dep})
    add_dependencies(tests_${name} ${dep})
  endif()
endforeach()
