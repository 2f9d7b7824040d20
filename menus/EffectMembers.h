// Placeholder for the button-feedback part of MyUtility (shakes and punches); filled in with the effects.
#pragma once

struct EffectMembers {};
