// The fixed settings of the build: the advertisement units, the address the connectivity probe
// fetches, and the outgoing links. Nothing here is read from the environment; tests and the
// scenario runner override only the probe address, from the command line (--probe-url).
#pragma once

namespace quorrel {

struct BuildSettings {
    // Unit identifiers of the ad network, one per kind of advertisement.
    static constexpr const char* InterstitialAdUnit = "quorrel-unit-interstitial-001";
    static constexpr const char* RewardedAdUnit = "quorrel-unit-rewarded-001";

    // Fetched once a minute to learn whether the device is online: a plain page of a site that is
    // reachable from anywhere and answers a GET with a small reply.
    static constexpr const char* ConnectivityProbeUrl = "http://example.com/";

    // The app's page in the platform's store, followed by the package identifier: the store's own
    // address scheme for an app's details, which the phone's store app opens, and the same page
    // on the web for a desktop, where no app handles that scheme.
    static constexpr const char* StoreAppPage = "market://details?id=";
    static constexpr const char* StoreWebPage = "https://store.example.org/apps/details?id=";
    static constexpr const char* PrivacyPolicyPage = "https://quorrel.example.org/privacy";
    static constexpr const char* VideoChannelPage = "https://video.example.org/@quorrel";

    // The store's web page of the app up to "id=", for the texts that go with a shared
    // screenshot: the package identifier appended completes it, and anyone can open it anywhere.
    static constexpr const char* StorePageAddress = "https://store.example.org/store/apps/details?id=";

    // Where the browser build is served: a challenge shared from the desktop links there (in the
    // browser a challenge links to the page it was shared from).
    static constexpr const char* WebGamePage = "https://quorrel.example.org/play/";
};

} // namespace quorrel
