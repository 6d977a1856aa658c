#include "ui/launch_record.h"

#include "scene/scene_document.h"
#include "scene/scene_load.h"

void LaunchRecord::Launched(TLumoApp& root, const PRayParm& bundle) {
    shown_ = true;
    scene_ = SceneBytes(root);
    bundle_ = bundle;
}

void LaunchRecord::Clear() {
    shown_ = false;
    scene_.clear();
}

bool LaunchRecord::Current(TLumoApp& root, const PRayParm& bundle) const {
    // The bundle first: it is compared in no time, the scheme is written out.
    return shown_ && SameBundle(bundle, bundle_) && SceneBytes(root) == scene_;
}
