package com.orlembo.lettrova;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// Every call the native side makes into the test host, in order.
public final class HostLog {
    public static final class Call {
        public final String method;
        public final Object[] args;

        Call(String method, Object[] args) {
            this.method = method;
            this.args = args;
        }

        @Override
        public String toString() {
            return method + Arrays.deepToString(args);
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private HostLog() {}

    public static synchronized void record(String method, Object... args) {
        calls.add(new Call(method, args));
    }

    // The calls since the last take.
    public static synchronized List<Call> take() {
        List<Call> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }
}
