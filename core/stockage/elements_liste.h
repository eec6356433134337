#pragma once

#include <functional>
#include <string_view>

namespace nivoka {

// The elements of a JSON list text, one at a time, without building the list: `element` receives the
// text of each element (blanks around it removed), in order, and stops the walk by answering false.
// A long stored list is derived, converted or checked this way in the memory of one element.
//
// False when the walk was stopped, or when the text is not a list: anything but blanks around the
// brackets, an empty element ("[1,,2]", "[1,]") or an unclosed text. The elements themselves are not
// checked here: the caller parses each one and stops on the first it cannot read. A UTF-8 byte-order
// mark before the list is skipped, as the JSON reader skips it.
bool parcourirElementsDeListe(std::string_view texte, const std::function<bool(std::string_view)>& element);

}  // namespace nivoka
