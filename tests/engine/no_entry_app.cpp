// An application library that lacks the entry point.
extern "C" int not_the_entry_point() {
    return 0;
}
