#pragma once
// The services the registry lists, one file each.

#include "sites/PhotoService.h"

const IPhotoService& YupooClassicService();  // the Yupoo pages the program was first written for
const IPhotoService& PicasaClassicService(); // Picasa Web Albums
const IPhotoService& YupooStoreService();    // today's Yupoo stores, https://USER.x.yupoo.com/
const IPhotoService& GooglePhotosSharedService(); // shared Google Photos albums
