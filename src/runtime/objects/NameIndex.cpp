/*
 * Keeps objects of the same name in a doubly linked chain that runs through the objects
 * themselves, while a hash map holds each chain's head and tail. Adding and removing touch only
 * the neighbours, and a lookup returns the head.
 */
#include "runtime/objects/NameIndex.h"

#include "runtime/objects/Object.h"

namespace dtd {

NameIndex::NameIndex() { chains_.reserve(256); }

void NameIndex::add(Object& o) {
  o.sameNamePrev_ = o.sameNameNext_ = nullptr;
  const auto [it, fresh] = chains_.try_emplace(o.name(), Chain{&o, &o});
  if (fresh) return;
  o.sameNamePrev_ = it->second.tail;
  it->second.tail->sameNameNext_ = &o;
  it->second.tail = &o;
}

void NameIndex::remove(Object& o) {
  const auto it = chains_.find(o.name());
  if (it == chains_.end()) return;
  Chain& chain = it->second;
  if (o.sameNamePrev_) o.sameNamePrev_->sameNameNext_ = o.sameNameNext_;
  if (o.sameNameNext_) o.sameNameNext_->sameNamePrev_ = o.sameNamePrev_;
  if (chain.tail == &o) chain.tail = o.sameNamePrev_;
  if (chain.head == &o) {
    chain.head = o.sameNameNext_;
    if (!chain.head) {
      chains_.erase(it);
    } else {
      // Extracting the node lets its key change in place; the new head's name has the same text,
      // so lookups still find the chain.
      auto node = chains_.extract(it);
      node.key() = node.mapped().head->name();
      chains_.insert(std::move(node));
    }
  }
  o.sameNamePrev_ = o.sameNameNext_ = nullptr;
}

Object* NameIndex::first(std::string_view name) const {
  const auto it = chains_.find(name);
  return it == chains_.end() ? nullptr : it->second.head;
}

}  // namespace dtd
