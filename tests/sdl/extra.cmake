# The backend's tests draw with SDL's software renderer and play through the dummy audio driver.
target_link_libraries(tests_${name} PRIVATE tavix_sdl)
