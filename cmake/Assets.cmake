# The fonts come from the system's packages and are copied beside the program; none is kept in the repository.

set(TEMPIRO_ASSET_DIR ${PROJECT_BINARY_DIR}/data/assets)

foreach(weight Regular Medium SemiBold Bold)
    file(COPY /usr/share/fonts/opentype/inter/Inter-${weight}.otf DESTINATION ${TEMPIRO_ASSET_DIR}/fonts)
endforeach()
file(COPY /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
     DESTINATION ${TEMPIRO_ASSET_DIR}/fonts)

foreach(package fonts-inter fonts-material-design-icons-iconfont)
    if(EXISTS /usr/share/doc/${package}/copyright)
        configure_file(/usr/share/doc/${package}/copyright ${TEMPIRO_ASSET_DIR}/licences/${package}.txt COPYONLY)
    endif()
endforeach()

# The icon font's own table of names becomes the enumeration that ui/kit/icon.h includes.
file(STRINGS /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss icons REGEX "^\t\"[a-z]")
list(TRANSFORM icons REPLACE "^\t\"([a-z0-9_]+)\": *([0-9a-f]+).*" "\\1 = 0x\\2,")
list(TRANSFORM icons REPLACE "^(class|delete|explicit|public|switch|try) " "\\1_ ")
list(JOIN icons "\n" icons)
set(TEMPIRO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${TEMPIRO_GENERATED_DIR}/icon_names.inc CONTENT "${icons}\n")
