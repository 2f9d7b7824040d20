// Platform objects reached by name, the record of what was asked of them, and the desktop
// stand-ins: a player class whose activity hands out a vibrator that drives Services.
#include "engine/platform/PlatformBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"

namespace engine {

PlatformBridge::State& PlatformBridge::S() { return Runtime::Current().Get<State>(); }

PlatformValue PlatformObject::Get(std::string_view field) {
    // Noted before the dispatch, so a request for an unknown field is on record too.
    PlatformBridge::Note({BridgeCall::Kind::Get, description, std::string(field), {}});
    return OnGet(field);
}

PlatformValue PlatformObject::Call(std::string_view method, std::vector<PlatformValue> args) {
    // The record takes a copy of the arguments because OnCall still reads them below. An object
    // passed as an argument therefore stays alive at least as long as its entry in the record.
    PlatformBridge::Note({BridgeCall::Kind::Call, description, std::string(method), args});
    return OnCall(method, args);
}

std::shared_ptr<PlatformObject> PlatformObject::GetObject(std::string_view field) {
    auto v = Get(field);
    // get_if yields null for every other alternative, including the empty value of an unknown
    // field, so callers need one null check for both cases.
    auto* o = std::get_if<std::shared_ptr<PlatformObject>>(&v);
    return o ? *o : nullptr;
}

std::shared_ptr<PlatformObject> PlatformObject::CallObject(std::string_view method, std::vector<PlatformValue> args) {
    auto v = Call(method, std::move(args));
    auto* o = std::get_if<std::shared_ptr<PlatformObject>>(&v);
    return o ? *o : nullptr;
}

PlatformValue PlatformObject::OnGet(std::string_view field) {
    Log::Info(description + " has no field " + std::string(field));
    return {};
}

PlatformValue PlatformObject::OnCall(std::string_view method, const std::vector<PlatformValue>&) {
    Log::Info(description + " has no method " + std::string(method) + " taking these arguments");
    return {};
}

namespace {

// The desktop's vibrator: the three vibrate forms and cancel, forwarded to the vibration service.
class StandInVibrator : public PlatformObject {
public:
    StandInVibrator() : PlatformObject("vibrator service") {}

protected:
    // The form is chosen by the number of arguments and their exact types, with no conversion
    // between integer widths: a single 64-bit 50 vibrates for 50 ms, while a 32-bit 50 falls
    // through to the base class, which logs it and returns nothing.
    PlatformValue OnCall(std::string_view method, const std::vector<PlatformValue>& args) override {
        if (method == "vibrate") {
            if (args.empty()) {
                Services::Vibrate(PlatformBridge::StandInDefaultMs);
                return {};
            }
            if (args.size() == 1)
                if (auto* ms = std::get_if<std::int64_t>(&args[0])) {
                    Services::Vibrate(static_cast<long>(*ms));
                    return {};
                }
            if (args.size() == 2) {
                auto* pattern = std::get_if<std::vector<std::int64_t>>(&args[0]);
                auto* repeat = std::get_if<std::int32_t>(&args[1]);
                // Both types must match before anything is forwarded; a pattern with a 64-bit
                // repeat also ends at the base class.
                if (pattern && repeat) {
                    Services::VibratePattern(std::vector<long>(pattern->begin(), pattern->end()), *repeat);
                    return {};
                }
            }
        } else if (method == "cancel" && args.empty()) {
            Services::CancelVibration();
            return {};
        }
        return PlatformObject::OnCall(method, args);
    }
};

class StandInActivity : public PlatformObject {
public:
    StandInActivity() : PlatformObject("activity") {}

protected:
    PlatformValue OnCall(std::string_view method, const std::vector<PlatformValue>& args) override {
        if (method == "getSystemService" && args.size() == 1)
            if (auto* name = std::get_if<std::string>(&args[0]); name && *name == "vibrator") {
                // Created on the first request and then shared by every later one, as the activity
                // is below.
                static const auto vibrator = std::make_shared<StandInVibrator>();
                return std::shared_ptr<PlatformObject>(vibrator);
            }
        return PlatformObject::OnCall(method, args);
    }
};

class StandInPlayerClass : public PlatformObject {
public:
    StandInPlayerClass() : PlatformObject(std::string(PlatformBridge::PlayerClassName)) {}

protected:
    PlatformValue OnGet(std::string_view field) override {
        if (field == "currentActivity") {
            static const auto activity = std::make_shared<StandInActivity>();
            return std::shared_ptr<PlatformObject>(activity);
        }
        return PlatformObject::OnGet(field);
    }
};

std::shared_ptr<PlatformObject> FindStandIn(std::string_view name) {
    // Each lookup makes a new class object, but they all hand out the same activity.
    if (name == PlatformBridge::PlayerClassName) return std::make_shared<StandInPlayerClass>();
    return nullptr;
}

} // namespace

std::shared_ptr<PlatformObject> PlatformBridge::FindClass(std::string_view name) {
    Note({BridgeCall::Kind::FindClass, std::string(name), {}, {}});
    auto found = S().finder ? S().finder(name) : FindStandIn(name);
    if (!found) Log::Error("The platform has no class " + std::string(name));
    return found;
}

void PlatformBridge::SetClassFinder(ClassFinder f) { S().finder = std::move(f); }

} // namespace engine
