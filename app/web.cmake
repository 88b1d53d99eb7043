# The browser build of gridora: the game's scenes with the page's frame callback instead of the
# desktop loop, linked to gridora.js + gridora.wasm, with the page, its icons and manifest, and
# the two asset packs, all in build/web/site (what `gridora-server --web` serves).
set(site ${PROJECT_BINARY_DIR}/site)
set(page ${PROJECT_SOURCE_DIR}/platform/web/page)
add_executable(gridora web_main.cpp web_probe.cpp)
target_link_libraries(gridora PRIVATE gridora_app platform_web)
set_target_properties(gridora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
target_link_options(gridora PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]"
  "SHELL:--pre-js ${page}/gridora_page.js"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/gridora_library.js")
set_property(TARGET gridora APPEND PROPERTY LINK_DEPENDS ${page}/gridora_page.js
                                                         ${PROJECT_SOURCE_DIR}/platform/web/gridora_library.js)

set(page_files index.html manifest.webmanifest icon-192.png icon-512.png)
set(page_outputs)
foreach(f ${page_files})
  add_custom_command(OUTPUT ${site}/${f} COMMAND ${CMAKE_COMMAND} -E copy ${page}/${f} ${site}/${f}
                     DEPENDS ${page}/${f} VERBATIM)
  list(APPEND page_outputs ${site}/${f})
endforeach()

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${site}/gridora-start.data ${site}/gridora-start.js ${site}/gridora-more.data ${site}/gridora-more.js
  COMMAND ${PROJECT_SOURCE_DIR}/platform/web/pack-assets.sh ${PROJECT_SOURCE_DIR}/assets ${site}
  DEPENDS ${asset_files} ${PROJECT_SOURCE_DIR}/platform/web/first-pack.txt ${PROJECT_SOURCE_DIR}/platform/web/pack-assets.sh
  COMMENT "Packing assets for the browser" VERBATIM)
add_custom_target(gridora_web_site ALL DEPENDS ${page_outputs} ${site}/gridora-start.data)
add_dependencies(gridora gridora_web_site)
