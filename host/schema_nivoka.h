#pragma once

#include <wx/webview.h>

namespace nivoka {

// Serves nivoka://app/<path> from the embedded-file table, with the table's MIME type. A path that is
// not in the table answers "not found"; nothing is ever read from the disk.
class SchemaNivoka final : public wxWebViewHandler {
 public:
  SchemaNivoka();
  wxFSFile* GetFile(const wxString& uri) override;
};

}  // namespace nivoka
