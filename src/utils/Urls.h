#pragma once
// The addresses of the services the program talks to. The update service's
// host is a deployment setting (DEPLOY_UPDATE_HOST, "host" or "host:port");
// it is empty by default, and then the address stays empty and no request is
// ever made.
#include <string>

class Urls {
public:
    Urls() = delete;

    // The update service; ends in "/". Empty until initUrls runs, and empty
    // for good when no update host is configured.
    static std::wstring UPDATE_URL;

    // Sets the addresses: the test paths with `test` (the -t switch), else
    // the normal ones.
    static void initUrls(bool test);
};
