/*
 * Maps two service interfaces to the classes of one SDK, each as a single shared object, so
 * callers depend on the interfaces alone.
 */
#include "game/Scripts/Installers/ProductionInstaller.h"

#include "game/Scripts/Services/Analytics/MirelleAnalyticsService.h"
#include "game/Scripts/Services/ProjectInitialization/MirelleSystemsInitializer.h"

namespace fendrel {

void ProductionInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IAnalyticsService>().To<MirelleAnalyticsService>().AsSingle();
    container.Bind<ISystemsInitializer>().To<MirelleSystemsInitializer>().AsSingle();
}

}  // namespace fendrel
