# cmake -DFROM=<build tree> -DTO=<build tree> -P CopyContent.cmake
# Copies the game's content that one build tree made into another: the constants header, the
# packed data beside the program, its level files, fonts and start-up options.
file(COPY ${FROM}/generated/game_content.h DESTINATION ${TO}/generated)
file(GLOB files ${FROM}/app/vornak/data.win ${FROM}/app/vornak/options.ini ${FROM}/app/vornak/*.ttf
     ${FROM}/app/vornak/*.VLevel ${FROM}/app/vornak/*.VEdit)
file(COPY ${files} DESTINATION ${TO}/app/vornak)
