/*
 * Initialize finishes before it returns: it either throws the preset failure text or sets the flag
 * and calls onComplete.
 */
#include "core/Ads.h"

#include <stdexcept>

std::string Ads::failure;
bool Ads::initialized_ = false;

void Ads::Initialize(const std::function<void()>& onComplete) {
    if (!failure.empty()) {
        initialized_ = false;
        throw std::runtime_error(failure);
    }
    initialized_ = true;
    if (onComplete) onComplete();
}

bool Ads::initialized() { return initialized_; }
