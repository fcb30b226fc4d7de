#pragma once

class AppSettings;
class Document;
class Prompter;
struct ModelProfile;

// What a child form needs from the main window. The references stay valid for the whole run.
struct FormContext {
    Document& document;
    Prompter& prompter;
    AppSettings& settings;
    const ModelProfile& profile;
};
