#pragma once
// Marks a component that writes progress keys to the store every frame. Some of them write
// without reading first, so a stored star would be replaced by the record's 0 if the store
// had not been read yet in this run; hence every scene holding a progress writer also holds
// a SaveSystem, whose start hook reads every key before any frame tick. The scene checker
// reports a scene that breaks this.
namespace of {

class ProgressWriter {
 public:
  virtual ~ProgressWriter() = default;
};

}  // namespace of
