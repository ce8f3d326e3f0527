/*
 * Holds a fixed registry of the four services, built once on first use, and lookups over it by
 * kind or by address. Each lookup returns the first match in registry order, so a looser service
 * later in the list sees only the addresses the earlier ones turned down.
 */
#include "sites/PhotoService.h"

#include "sites/services/Services.h"

#include <algorithm>

const std::vector<const IPhotoService*>& PhotoServices() {
    static const std::vector<const IPhotoService*> services = {&YupooStoreService(), &GooglePhotosSharedService(),
                                                               &YupooClassicService(), &PicasaClassicService()};
    return services;
}

const IPhotoService* ServiceOfKind(SiteKind kind) {
    for (const IPhotoService* service : PhotoServices())
        if (service->Kind() == kind)
            return service;
    return nullptr;
}

const IPhotoService* RecognizeService(const CString& address, CString& user) {
    for (const IPhotoService* service : PhotoServices())
        if (service->Recognize(address, user))
            return service;
    return nullptr;
}

// Example: with a limit of 4, a default of 8 gives 4, while a chosen 8 stays 8.
int TransfersFor(const IPhotoService* service, int transfers, bool chosen) {
    const int limit = service ? service->MaxTransfers() : 0;
    if (chosen || limit <= 0)
        return transfers;
    return std::min(transfers, limit);
}
