/*
 * Builds one value tree from a node tree and prints it: layout_json wraps the root, and node_value
 * walks down through the children, so a node's whole subtree is finished before its next sibling
 * starts.
 */
#include "layout_node.h"

namespace gen {

namespace {

Value node_value(const N& n) {
  Props fields{{"kind", n.kind}};
  fields.insert(fields.end(), n.props.begin(), n.props.end());
  // Empty lists are left out here and below, so a bare node is just { "kind": "Node" }.
  if (!n.keys.empty()) {
    std::vector<Value> keys;
    for (const auto& [frame, what] : n.keys) {
      Props key{{"frame", frame}};
      key.insert(key.end(), what.begin(), what.end());
      keys.push_back(Value::object(std::move(key)));
    }
    fields.emplace_back("keys", Value::list(std::move(keys)));
  }
  if (!n.kids.empty()) {
    std::vector<Value> kids;
    for (const N& kid : n.kids) kids.push_back(node_value(kid));
    fields.emplace_back("children", Value::list(std::move(kids)));
  }
  return Value::object(std::move(fields));
}

}  // namespace

Value file_ref(const std::string& path) { return Value::object({{"file", path}}); }

std::string layout_json(const Layout& layout) {
  Props file{{"layout", 1}};
  if (layout.frames > 0) file.emplace_back("timeline", Value::object({{"fps", 60}, {"frames", layout.frames}}));
  file.emplace_back("root", node_value(layout.root));
  return json_text(Value::object(std::move(file)));
}

}  // namespace gen
