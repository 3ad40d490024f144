#pragma once
// The platform's share sheet: a send intent with a subject, a text and a file, offered through
// the chooser. A platform that refuses the intent throws ShareError, as the phone's bridge raises
// the failure of the call it made.
#include <filesystem>
#include <stdexcept>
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

class ShareError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class IShareSheet {
  public:
    virtual ~IShareSheet() = default;
    virtual void StartChooser(const ShareIntent& intent) = 0;
};

}  // namespace sdk
