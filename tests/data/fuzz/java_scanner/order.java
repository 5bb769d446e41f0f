package shop.model;

import java.util.List;

/**
 * @Entity
 * @Table(name="orders")
 */
public class Order extends Base implements Comparable<Order> {
    @Id @GeneratedValue
    private long id;

    /** @Column(name="title", length=80) */
    private String title = "n/a";

    @OneToMany(mappedBy = "order")
    private List<Line> lines;

    public int compareTo(Order other) {
        if (id < other.id) { return -1; }
        return id == other.id ? 0 : 1;
    }
}
