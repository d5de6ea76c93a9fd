/*
 * Turns a reachability word into its enum value by exact, case-sensitive match, leaving out
 * unchanged on failure.
 */
#include "services/DeviceServices.h"

namespace dtd {

bool parseReachability(std::string_view text, Reachability& out) {
  if (text == "none") out = Reachability::None;
  else if (text == "mobile") out = Reachability::MobileData;
  else if (text == "local") out = Reachability::LocalNetwork;
  else return false;
  return true;
}

}  // namespace dtd
