# Copies the page's files (FROM, when it exists) and the baked icons (ICONS/tavix-*.png, when
# the native build has drawn them) into the served directory TO.
if(EXISTS ${FROM})
  file(COPY ${FROM}/ DESTINATION ${TO})
endif()
file(GLOB icons ${ICONS}/tavix-*.png)
if(icons)
  file(COPY ${icons} DESTINATION ${TO}/icons)
endif()
