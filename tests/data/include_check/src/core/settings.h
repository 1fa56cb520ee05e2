#pragma once
namespace crv {
struct Settings;
int currentLanguage();
}  // namespace crv
