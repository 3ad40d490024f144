#pragma once
// The platform's share sheet: a send intent with a subject, a text and a file, offered through
// the chooser. False when the platform refused the intent (the caller goes on without it).
#include <filesystem>
#include <string>

namespace sdk {

struct ShareIntent {
    std::string action = "android.intent.action.SEND";
    std::string type;
    std::string subject;
    std::string text;
    std::filesystem::path stream;  // the shared file
    std::string chooserTitle;
};

class IShareSheet {
  public:
    virtual ~IShareSheet() = default;
    virtual bool StartChooser(const ShareIntent& intent) = 0;
};

}  // namespace sdk
