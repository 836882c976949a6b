# Builds the asset folder beside the binary: JSON data copied, every SVG rasterised
# to PNG with rsvg-convert (JSON notes beside the art copied too), the sounds
# synthesised with sox, the UI font copied from the system, the promotional
# clips encoded with ffmpeg.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: run scripts/install-deps.sh (package librsvg2-bin)")
endif()
find_program(SOX sox)
if(NOT SOX)
  message(FATAL_ERROR "sox not found: the game's sounds are synthesised at build time; run scripts/install-deps.sh (package sox)")
endif()
find_program(FFMPEG_TOOL ffmpeg)
if(NOT FFMPEG_TOOL)
  message(FATAL_ERROR "ffmpeg not found: the advert placeholder's clips are encoded at build time; run scripts/install-deps.sh (package ffmpeg)")
endif()
# A second build of the same sources (the sanitizer builds) may take a built
# asset folder as it is instead of rasterising everything again.
set(SPINDLE_ASSETS_FROM "" CACHE PATH "Use this built asset folder instead of building one")
if(SPINDLE_ASSETS_FROM)
  if(NOT EXISTS ${SPINDLE_ASSETS_FROM}/data)
    message(FATAL_ERROR "SPINDLE_ASSETS_FROM=${SPINDLE_ASSETS_FROM} is not a built asset folder")
  endif()
  add_custom_target(spindle_assets ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${SPINDLE_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${SPINDLE_ASSETS_FROM} ${SPINDLE_ASSET_DIR})
  return()
endif()
set(font_src /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(font_bold_src /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*)
file(GLOB_RECURSE art_notes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.json)
file(GLOB_RECURSE svg_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)

set(asset_outputs)
foreach(f ${data_files} ${art_notes})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${f})
  set(out ${SPINDLE_ASSET_DIR}/${rel})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out} DEPENDS ${f})
  list(APPEND asset_outputs ${out})
endforeach()
foreach(f ${svg_files})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${f})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(out ${SPINDLE_ASSET_DIR}/${rel_png})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${RSVG_CONVERT} -o ${out} ${f}
    DEPENDS ${f})
  list(APPEND asset_outputs ${out})
endforeach()
foreach(pair "${font_src}|DejaVuSans.ttf" "${font_bold_src}|DejaVuSans-Bold.ttf")
  string(REPLACE "|" ";" parts ${pair})
  list(GET parts 0 src)
  list(GET parts 1 name)
  if(EXISTS ${src})
    set(out ${SPINDLE_ASSET_DIR}/fonts/${name})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out} DEPENDS ${src})
    list(APPEND asset_outputs ${out})
  endif()
endforeach()
# Sounds: assets/audio/synth.sh writes every clip; any recorded clip kept in
# assets/audio is copied as it is.
set(sound_names
  click pop whoosh coin coin_shower carving_loop sanding_loop success fail
  voice_talk voice_happy voice_very_happy voice_sad voice_angry voice_funny)
set(sound_outputs ${SPINDLE_ASSET_DIR}/audio/music.ogg)
foreach(n ${sound_names})
  list(APPEND sound_outputs ${SPINDLE_ASSET_DIR}/audio/${n}.wav)
endforeach()
add_custom_command(OUTPUT ${sound_outputs}
  COMMAND bash ${CMAKE_SOURCE_DIR}/assets/audio/synth.sh ${SPINDLE_ASSET_DIR}/audio
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/synth.sh
  COMMENT "Synthesising sounds with sox")
list(APPEND asset_outputs ${sound_outputs})
file(GLOB recorded_clips CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/*.wav ${CMAKE_SOURCE_DIR}/assets/audio/*.ogg)
foreach(f ${recorded_clips})
  get_filename_component(name ${f} NAME)
  set(out ${SPINDLE_ASSET_DIR}/audio/${name})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out} DEPENDS ${f})
  list(APPEND asset_outputs ${out})
endforeach()
# Promotional clips of the native advert placeholder: SVG frames encoded by ffmpeg.
foreach(clip bowl paint)
  set(out ${SPINDLE_ASSET_DIR}/video/promo_${clip}.mp4)
  add_custom_command(OUTPUT ${out}
    COMMAND bash ${CMAKE_SOURCE_DIR}/assets/video/make_promo.sh ${clip} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/video/make_promo.sh
    COMMENT "Encoding the ${clip} promotional clip")
  list(APPEND asset_outputs ${out})
endforeach()
add_custom_target(spindle_assets ALL DEPENDS ${asset_outputs})
