#pragma once
// A platform layer that offers the share targets a test gives and records every post.
#include <cstdint>
#include <string>
#include <vector>

#include "app/main/TalvLocalPlatformManager.h"

namespace vt::test {

class SharePlatformFake : public TalvLocalPlatformManager {
public:
    struct Post {
        int32_t target;
        std::string name, caption, description, picture, link;
    };
    std::vector<int32_t> targets;
    std::vector<Post> posts;

    std::vector<int32_t> supportSharePlatform() const override { return targets; }
    void share(int32_t target, const std::string& name, const std::string& caption, const std::string& description,
               const std::string& pictureUrl, const std::string& link) override {
        posts.push_back({target, name, caption, description, pictureUrl, link});
    }
};

}  // namespace vt::test
