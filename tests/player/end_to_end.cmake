# The player end to end on a virtual X screen (Xvfb): JSON projects imported, built into
# applications with the real program and played; the screen grabbed and checked, and an
# application that closes itself ending on its own.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(ks_screen_grab ${CMAKE_CURRENT_LIST_DIR}/screen_grab.cpp)
target_link_libraries(ks_screen_grab PRIVATE Qt6::Gui ks_warnings)
if(TARGET KestrelStudio)
  add_test(NAME player_on_screen
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/player_screen_test.sh $<TARGET_FILE:kestrel-cli>
            $<TARGET_FILE:KestrelStudio> $<TARGET_FILE:ks_screen_grab>
            ${CMAKE_CURRENT_LIST_DIR}/screen_project.json
            ${CMAKE_CURRENT_LIST_DIR}/lifecycle_project.json
            ${CMAKE_CURRENT_LIST_DIR}/showcase_project.json
            ${CMAKE_CURRENT_LIST_DIR}/controls_project.json)
  set_tests_properties(player_on_screen PROPERTIES TIMEOUT 120)
endif()
# Shapes, balloons with each arrow, a note and a playing slide show, probed on the screen.
if(TARGET KestrelStudio)
  add_test(NAME shapes_on_screen
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/shapes_screen_test.sh $<TARGET_FILE:kestrel-cli>
            $<TARGET_FILE:KestrelStudio> $<TARGET_FILE:ks_screen_grab>
            ${CMAKE_CURRENT_LIST_DIR}/shapes_project.json ${CMAKE_CURRENT_LIST_DIR}/shapes_slides)
  set_tests_properties(shapes_on_screen PROPERTIES TIMEOUT 120)
endif()
# Web browsers of a built application: a page of the project and a folder's listing, through the
# web module that the build puts beside the application.
if(TARGET KestrelStudio AND TARGET ks_web)
  add_test(NAME web_on_screen
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/web_screen_test.sh $<TARGET_FILE:kestrel-cli>
            $<TARGET_FILE:KestrelStudio> $<TARGET_FILE:ks_screen_grab>
            ${CMAKE_CURRENT_LIST_DIR}/web_project.json ${CMAKE_CURRENT_LIST_DIR}/web_site)
  set_tests_properties(web_on_screen PROPERTIES TIMEOUT 150)
endif()
# The media objects of a built application: a playing video, a PDF document and a web page, each
# through the extension modules that the build puts beside the application.
if(TARGET KestrelStudio AND TARGET ks_web)
  add_test(NAME media_on_screen
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/media_screen_test.sh $<TARGET_FILE:kestrel-cli>
            $<TARGET_FILE:KestrelStudio> $<TARGET_FILE:ks_screen_grab>
            ${CMAKE_CURRENT_LIST_DIR}/media_project.json
            ${CMAKE_CURRENT_SOURCE_DIR}/data/media/clip.ogv)
  set_tests_properties(media_on_screen PROPERTIES TIMEOUT 90)
endif()
# A Flash movie of a built application, played by Ruffle in the web module; both come beside the
# application with the build.
if(TARGET KestrelStudio AND TARGET ks_web)
  add_test(NAME flash_on_screen
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/flash_screen_test.sh $<TARGET_FILE:kestrel-cli>
            $<TARGET_FILE:KestrelStudio> $<TARGET_FILE:ks_screen_grab>
            ${CMAKE_CURRENT_LIST_DIR}/flash_project.json)
  set_tests_properties(flash_on_screen PROPERTIES TIMEOUT 120)
endif()
# A project published as an ISO image, extracted again: the application in it plays.
if(TARGET KestrelStudio)
  add_test(NAME iso_on_screen
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../publish/iso_screen_test.sh $<TARGET_FILE:kestrel-cli>
            $<TARGET_FILE:KestrelStudio> $<TARGET_FILE:ks_screen_grab>
            ${CMAKE_CURRENT_LIST_DIR}/screen_project.json)
  set_tests_properties(iso_on_screen PROPERTIES TIMEOUT 120)
endif()
# Data-aware controls of a built application over an SQLite file: a grid cell and an edit typed
# into and posted, then read back from the file.
if(TARGET KestrelStudio)
  add_test(NAME data_on_screen
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/data_screen_test.sh $<TARGET_FILE:kestrel-cli>
            $<TARGET_FILE:KestrelStudio> $<TARGET_FILE:ks_screen_grab>
            ${CMAKE_CURRENT_LIST_DIR}/data_project.json)
  set_tests_properties(data_on_screen PROPERTIES TIMEOUT 120)
endif()
