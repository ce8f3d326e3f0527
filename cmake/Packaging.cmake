# The Debian package: `cpack -G DEB` in the build folder makes albumdownload_VERSION_ARCH.deb with
# both programs, the desktop entry, the icon, the manual and the documents Debian asks for; the
# libraries it needs are computed from the binaries (dpkg-shlibdeps).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "albumdownload")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The project has no public mail address yet: a no-reply address stands in until it has one.
set(ALBUM_PACKAGE_MAINTAINER "pixvane <pixvane@users.noreply.github.com>" CACHE STRING "the Debian package's maintainer")
set(CPACK_PACKAGE_CONTACT "${ALBUM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "download whole photo albums from Yupoo stores, shared Google Photos albums and old Yupoo and Picasa galleries")
set(CPACK_PACKAGE_DESCRIPTION "The program lists the albums of a Yupoo store of today, a shared Google Photos
album or an old Yupoo or Picasa gallery, shows an album's photos as
rows or thumbnails, and downloads every photo of the ticked albums into one
fresh folder per album. Its interface is Chinese. A command-line twin,
albumdownload-cli, runs the same jobs.")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Chinese texts, the image plug-ins and a font with Chinese characters are not found by
# dpkg-shlibdeps: the window loads them at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, qt6-image-formats-plugins, libqt6svg6, fonts-wqy-microhei | fonts-noto-cjk")
# Titles come in every script: emoji and Thai glyphs where the desktop has none of its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, fonts-thai-tlwg-ttf | fonts-noto-core")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
include(CPack)

# What Debian asks of every package: a copyright file and a compressed changelog.
set(ALBUM_DOC_DIR "${CMAKE_BINARY_DIR}/package-doc")
file(MAKE_DIRECTORY "${ALBUM_DOC_DIR}")
configure_file("${PROJECT_SOURCE_DIR}/res/debian/copyright" "${ALBUM_DOC_DIR}/copyright" COPYONLY)
add_custom_command(OUTPUT "${ALBUM_DOC_DIR}/changelog.gz"
  COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/res/debian/changelog" > "${ALBUM_DOC_DIR}/changelog.gz"
  DEPENDS "${PROJECT_SOURCE_DIR}/res/debian/changelog")
add_custom_target(package-doc ALL DEPENDS "${ALBUM_DOC_DIR}/changelog.gz")
install(FILES "${ALBUM_DOC_DIR}/copyright" "${ALBUM_DOC_DIR}/changelog.gz" DESTINATION share/doc/albumdownload)

# The manual pages, compressed as Debian keeps them.
foreach(page albumdownload albumdownload-cli)
  add_custom_command(OUTPUT "${ALBUM_DOC_DIR}/${page}.1.gz"
    COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/res/man/${page}.1" > "${ALBUM_DOC_DIR}/${page}.1.gz"
    DEPENDS "${PROJECT_SOURCE_DIR}/res/man/${page}.1")
  list(APPEND ALBUM_MAN_PAGES "${ALBUM_DOC_DIR}/${page}.1.gz")
endforeach()
add_custom_target(man-pages ALL DEPENDS ${ALBUM_MAN_PAGES})
install(FILES ${ALBUM_MAN_PAGES} DESTINATION share/man/man1)
