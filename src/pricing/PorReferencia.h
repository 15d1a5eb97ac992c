#pragma once
// An optional parameter passed by reference: bound to the caller's variable when one is
// given, else to its own copy of the default, so a member writes its outputs either way.
template <class T>
class PorRef {
public:
    PorRef(T& variable) : p_(&variable) {}  // NOLINT: implicit, as a by-reference argument
    PorRef(const T& porDefecto = T{}) : propio_(porDefecto), p_(&propio_) {}  // NOLINT
    template <class U, class = decltype(T(std::declval<const U&>()))>
    PorRef(const U& porDefecto) : propio_(porDefecto), p_(&propio_) {}  // NOLINT
    PorRef(const PorRef&) = delete;
    PorRef& operator=(const PorRef&) = delete;

    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    operator T&() const { return *p_; }  // NOLINT
    PorRef& operator=(const T& v) {
        *p_ = v;
        return *this;
    }

private:
    T propio_{};
    T* p_;
};
