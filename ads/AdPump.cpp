/*
 * Forwards each frame's update to AdNetwork::Pump, which sets the order.
 */
#include "ads/AdPump.h"

#include "ads/AdNetwork.h"

namespace ads {

void AdPump::Update() { AdNetwork::Pump(); }

} // namespace ads
