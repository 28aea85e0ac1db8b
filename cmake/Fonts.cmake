# The game's typeface: DejaVu Sans from fonts-dejavu-core, copied into the build at configure
# time with its licence beside it. The text renderer finds it through VELTRANE_FONT_DIR.
set(VELTRANE_FONT_SOURCE /usr/share/fonts/truetype/dejavu)
set(VELTRANE_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
  if(NOT EXISTS ${VELTRANE_FONT_SOURCE}/${face}.ttf)
    message(FATAL_ERROR "${VELTRANE_FONT_SOURCE}/${face}.ttf is missing: run scripts/deps (fonts-dejavu-core)")
  endif()
  file(COPY ${VELTRANE_FONT_SOURCE}/${face}.ttf DESTINATION ${VELTRANE_FONT_DIR})
endforeach()
file(COPY /usr/share/doc/fonts-dejavu-core/copyright DESTINATION ${VELTRANE_FONT_DIR})
file(RENAME ${VELTRANE_FONT_DIR}/copyright ${VELTRANE_FONT_DIR}/LICENSE-DejaVu.txt)
