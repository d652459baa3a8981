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
