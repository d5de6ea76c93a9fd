#include "services/ads/AdsSdk.h"

namespace dtd {

AdsSdk* AdsSdk::installed_ = nullptr;

AdsSdk::~AdsSdk() {
  // careful: tests build an SDK per runtime; a dangling installed SDK would serve the next one
  if (installed_ == this) installed_ = nullptr;
}

AdsSdk* AdsSdk::installed() { return installed_; }

void AdsSdk::install(AdsSdk* sdk) { installed_ = sdk; }

}  // namespace dtd
